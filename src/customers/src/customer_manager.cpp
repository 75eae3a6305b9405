#include "customers/customer_manager.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void CustomerManager::Describe(Reflect& r) {
    r.ClassField("instance", instance);
    r.Field("musteriSonPos", musteriSonPos);
    r.Field("musteriOturPos", musteriOturPos);
    r.Field("customerObject", customerObject);
    r.Field("_isStarted", _isStarted);
    // onComplete is a callback: code hands it over, no scene or script can hold one.

    r.Method("SetCostumer", &CustomerManager::SetCostumer);
    r.Method("GetOzelMusteri", &CustomerManager::GetOzelMusteri);
    r.Method("FirstMusteriGetir", &CustomerManager::FirstMusteriGetir);
    r.Method("FirstMusteriGonder", &CustomerManager::FirstMusteriGonder);
}

}  // namespace krimble
