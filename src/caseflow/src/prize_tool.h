#pragma once
// Which tool the prize offer gives: shared by the offer's grant and its picture.

namespace krimble {

/// The lowest tool that is still locked (neither owned nor offered), or -1 when none is.
int LowestLockedTool();

}  // namespace krimble
