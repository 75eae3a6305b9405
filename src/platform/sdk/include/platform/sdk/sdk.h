#pragma once
// Everything the game needs to reach the ad, analytics and social SDKs.

#include "platform/sdk/ad_network.h"
#include "platform/sdk/game_analytics.h"
#include "platform/sdk/sdk_module.h"
#include "platform/sdk/social_network.h"
