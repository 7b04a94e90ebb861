// Paints a picture plan into a picture box: the plan's scale and background, then every item with
// the attributes it carries, so nothing of an earlier drawing carries over.
#pragma once

#include "charts/distribution/picture_plan.h"

namespace xylp {

class PictureBox;

void paintPlan(PictureBox& picture, const PicturePlan& plan);

}  // namespace xylp
