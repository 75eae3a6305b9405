#pragma once
// Everything game components need from the engine core.

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/multicast.h"
#include "platform/core/random.h"
#include "platform/core/reflect.h"
#include "platform/core/sequence.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
