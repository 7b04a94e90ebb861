#include "charts/distribution/ui/disc_table_painter.h"

#include "charts/distribution/ui/plan_painter.h"
#include "platform/ui/picture_box.h"

namespace xylp {

PicturePlan paintDiscTable(PictureBox& picture, const DiscTable& table)
{
    PicturePlan plan = discTablePlan(table);
    picture.hide();
    paintPlan(picture, plan);
    picture.show();
    return plan;
}

}  // namespace xylp
