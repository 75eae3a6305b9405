#pragma once
// The answer pictures of the question cases, four per question, by asset name.

#include "picture_canvas.h"

#include <vector>

namespace krimble::pictures {

struct Picture {
    /// The sprite's asset name; the file is textures/<name>.png under the asset root.
    const char* name;
    void (*draw)(PictureCanvas&);
};

const std::vector<Picture>& AnswerPictures();

}  // namespace krimble::pictures
