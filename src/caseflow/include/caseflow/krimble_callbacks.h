#pragma once
// The case's two outcomes as callback lists; subscribers run in the order they subscribed,
// which follows scene order (the case controller's own completion handler comes first).

#include "platform/core/multicast.h"

namespace krimble {

/// Raised once per case when the laugh meter completes.
using OnCompleteKrimble = Multicast;
/// Raised at most once per case when the suspect breaks free.
using OnFailKrimble = Multicast;

}  // namespace krimble
