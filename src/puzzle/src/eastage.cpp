/*
 * Registers the stage component's fields and methods under string names. The fields are the state
 * its other methods share: ModController picks the model and its text display, KeyPress fills the
 * typed code and counts down the digits left, and the button and verdict methods end the round.
 * IsOnce opens the keys to Update and IsEnterButton opens the enter button.
 */
#include "puzzle/eastage.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/image.h"

namespace krimble {

void Eastage::Describe(Reflect& r) {
    // Registered through ClassField because the pointer belongs to the class, not to one
    // component.
    r.ClassField("instance", instance);
    r.Field("ElectronikObjParent", ElectronikObjParent);
    r.Field("PhoneParent", PhoneParent);
    r.Field("ComputerParent", ComputerParent);
    r.Field("BicycleParent", BicycleParent);
    r.Field("CabineParent", CabineParent);
    r.Field("CaseObj", CaseObj);
    r.Field("IconsParent", IconsParent);
    r.Field("ReplyIcons", ReplyIcons);
    r.Field("PhoneSprites", PhoneSprites);
    r.Field("ComputerSprites", ComputerSprites);
    r.Field("ByVeskCamera", ByVeskCamera);
    r.Field("ByPoldCamera", ByPoldCamera);
    r.Field("startPos", startPos);
    r.Field("sonucObjeSergi", sonucObjeSergi);
    r.Field("spawnParticle", spawnParticle);
    r.Field("ButtonValueLayer", ButtonValueLayer);
    r.Field("EnteredPassword", EnteredPassword);
    r.Field("EnteredText", EnteredText);
    r.Field("NumberMaxPass", NumberMaxPass);
    // Index of the digit typed last; Awake sets it to -1 so that the first key lands on 0.
    r.Field("stringValue", stringValue);
    r.Field("IsOnce", IsOnce);
    r.Field("IsEnterButton", IsEnterButton);
    r.Field("ChildIndex", ChildIndex);
    r.Field("ClickButton", ClickButton);
    r.Field("NowObj", NowObj);
    r.Field("NewInstanceObje", NewInstanceObje);

    r.Method("ModController", &Eastage::ModController);
    // This text must stay equal to the one KeyPress hands to Invoke; the compiler does not compare
    // the two strings. The same holds for "DelayWin" and "DelayFail", which the picture question
    // invokes.
    r.Method("PasswordControll", &Eastage::PasswordControll);
    r.Method("PosTamam", &Eastage::PosTamam);
    r.Method("KameraBackPos", &Eastage::KameraBackPos);
    r.Method("KameraBackPos2", &Eastage::KameraBackPos2);
    r.Method("WinPanel", &Eastage::WinPanel);
    r.Method("FailPanel", &Eastage::FailPanel);
    r.Method("DelayWin", &Eastage::DelayWin);
    r.Method("DelayFail", &Eastage::DelayFail);
}

}  // namespace krimble
