#pragma once
// Screen points for the runner: a UI object's centre or a 3D object's projection through the
// main camera, a body zone's collider centre, the control bound to a method.

#include <string>

namespace krimble {

class Engine;

/// Where an object is on the screen, active or not: a UI object's centre, else its world
/// position projected by the main camera.
std::string ScreenOf(Engine& engine, const std::string& path, float& x, float& y);
/// ScreenOf for an active object (where press-on presses).
std::string PointOfObject(Engine& engine, const std::string& path, float& x, float& y);
std::string PointOfZone(Engine& engine, const std::string& zone, float& x, float& y);
std::string PointOfBound(Engine& engine, const std::string& type, const std::string& method, float& x, float& y);

}  // namespace krimble
