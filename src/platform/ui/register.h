#pragma once
// Component types of the user interface, for content.
namespace platform {

/// Registers Canvas, RectTransform, Text, Image, Button, Slider, Scrollbar and ScrollRect by name,
/// and the names of their enums; call once at start-up.
void RegisterUiTypes();

}  // namespace platform
