/*
 * Registers Recorder in one source file, outside the shared header.
 */
#include "recorder.h"
#include "support/test_component.h"

namespace krimble::test {
KRIMBLE_TEST_COMPONENT(Recorder);
}
