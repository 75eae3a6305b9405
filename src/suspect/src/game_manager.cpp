/*
 * Registers the manager's state and callable methods with the reflection layer under string names.
 * The fields are the state shared by the laugh meter, the code reveal, the key presses and the
 * endings, whose methods meet through these members. OnLaughs raises the meter and OnLaughsEnd
 * lowers it, while the sequences SifreTamam, Oldu and Kacti play out an ending.
 */
#include "suspect/game_manager.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/tween/scene_tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace krimble {

void GameManager::Describe(Reflect& r) {
    r.ClassField("instance", instance);
    // Set by OnLaughs or SifreTamam; once it is true the touch step returns early and works no
    // zone.
    r.Field("sifreTamam", sifreTamam);
    r.Field("kilitlerAnim", kilitlerAnim);
    r.Field("kelepceParent", kelepceParent);
    r.Field("gidiklamaDegeri", gidiklamaDegeri);
    r.Field("maxDegerler", maxDegerler);
    // This flag and the next work against each other: OnLaughs sets this one and clears the other,
    // and OnLaughsEnd clears this one and, while the meter is above zero, sets the other.
    r.Field("laughsONCE", laughsONCE);
    r.Field("laughsEndONCE", laughsEndONCE);
    r.Field("sifre", sifre);
    r.Field("sifreSon", sifreSon);
    r.Field("sifreText", sifreText);
    // Position in sifre of the character OnLaughsEnd shows; tusIndex is a separate position that
    // key presses advance.
    r.Field("sifreIndex", sifreIndex);
    r.Field("sifreTimer", sifreTimer);
    r.Field("sifreRandomDeg", sifreRandomDeg);
    r.Field("dialogObject", dialogObject);
    r.Field("dukkanParent", dukkanParent);
    r.Field("gidiklamaParent", gidiklamaParent);
    r.Field("musteriAnimator", musteriAnimator);
    r.Field("musteriDurmaPos", musteriDurmaPos);
    r.Field("koltukSonPos", koltukSonPos);
    r.Field("musteriDialog", musteriDialog);
    r.Field("gamePanel", gamePanel);
    r.Field("kacti", kacti);
    r.Field("sliderYorulma", sliderYorulma);
    r.Field("sliderText", sliderText);
    r.Field("confetti", confetti);
    r.Field("PanelComplete", PanelComplete);
    r.Field("PanelGameOver", PanelGameOver);
    r.Field("cameraFailPos", cameraFailPos);
    r.Field("ipParent", ipParent);
    r.Field("kelepceParcalar", kelepceParcalar);
    r.Field("police", police);
    r.Field("alarmMesh", alarmMesh);
    r.Field("sifreDogru", sifreDogru);
    r.Field("sifreYanlis", sifreYanlis);
    r.Field("tusIndex", tusIndex);

    r.Method("OnLaughsEnd", &GameManager::OnLaughsEnd);
    r.Method("OnLaughsEndONCE", &GameManager::OnLaughsEndONCE);
    r.Method("DialogKapat", &GameManager::DialogKapat);
    r.Method("OnLaughs", &GameManager::OnLaughs);
    r.Method("OnLaughsONCE", &GameManager::OnLaughsONCE);
    r.Method("MusteriGetir", &GameManager::MusteriGetir);
    r.Method("MusteriKabulBt", &GameManager::MusteriKabulBt);
    r.Method("TusaBasti", &GameManager::TusaBasti);
    r.Method("PolisBitti", &GameManager::PolisBitti);
    r.Method("SifreTamam", &GameManager::SifreTamam);
    r.Method("Korkut", &GameManager::Korkut);
    r.Method("Oldu", &GameManager::Oldu);
    r.Method("Kacti", &GameManager::Kacti);
}

}  // namespace krimble
