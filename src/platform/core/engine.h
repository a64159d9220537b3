#pragma once
// Everything game code needs from the engine core in one include.
#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/math/rotation.h"
#include "platform/math/scalar.h"
#include "platform/math/types.h"
