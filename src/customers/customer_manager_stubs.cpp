// Operations not built yet; each moves to its behaviour's file when it is.
#include "customers/customer_manager.h"

namespace krimble {

void CustomerManager::Awake() {}
void CustomerManager::OnEnable() {}
void CustomerManager::Update() {}
void CustomerManager::GetCustomer(std::function<void()>) {}
void CustomerManager::SetCostumer() {}
void CustomerManager::GetOzelMusteri() {}
void CustomerManager::FirstMusteriGetir() {}
void CustomerManager::FirstMusteriGonder() {}

}  // namespace krimble
