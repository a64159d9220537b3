#pragma once
// Tags and names the objective triggers compare (exact, case-sensitive).
namespace game {

/// Tag of the player aeroplane's body colliders; the objective triggers react to these only.
inline constexpr const char* kBodyTag = "Body";
/// Ground below the wheels: a tag containing this is a runway (an airfield's strip) …
inline constexpr const char* kRunwayTagPart = "Runway";
/// … and so are these two whole tags: a runway and a ship deck.
inline constexpr const char* kRunWayTag = "RunWay";
inline constexpr const char* kRunWayShipTag = "RunWayShip";
/// Tag of the terrain; the wheel trigger only logs it.
inline constexpr const char* kGroundTag = "Ground";
/// Name of the take-off control point placed by POSMAKER.
inline constexpr const char* kControlPointName = "ControlPoint";

}  // namespace game
