#include "recorder.h"

namespace krimble::test {
KRIMBLE_REGISTER_COMPONENT(Recorder);
}
