#pragma once
// Names of the tween enums for content fields (e.g. a component's "ease": "easeOutSine").
namespace platform {

/// Registers the names of Ease and LoopType values; call once at start-up.
void RegisterTweenTypes();

}  // namespace platform
