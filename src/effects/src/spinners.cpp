/*
 * Both spinners scale their step by frame time: in a 0.02 s frame Rotate adds 3 degrees, and
 * SimpleRotator at its default speed adds 0.2.
 */
#include "effects/rotate.h"
#include "effects/simple_rotator.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace krimble {

void Rotate::Update() {
    if (!IsOnce || !Money) return;
    Vector3 e = transform()->eulerAngles();
    e.y += 150.f * Time::deltaTime();
    transform()->SetEulerAngles(e);
}

void SimpleRotator::Update() { transform()->Rotate(Vector3(0.f, speed * Time::deltaTime(), 0.f), true); }

}  // namespace krimble
