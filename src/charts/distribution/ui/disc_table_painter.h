// Draws a disc table into a picture box: drawn hidden, then shown once.
#pragma once

#include "charts/distribution/disc_table.h"

namespace xylp {

class PictureBox;

// Returns the plan it painted.
PicturePlan paintDiscTable(PictureBox& picture, const DiscTable& table);

}  // namespace xylp
