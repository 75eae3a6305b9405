// Operations not built yet; each moves to its behaviour's file when it is.
#include "customers/set_customer_sandalye.h"

namespace krimble {

void SetCustomerSandalye::OnEnable() {}

}  // namespace krimble
