#include "charts/chart_style.h"

#include "charts/charts_css.h"
#include "charts/wall_style.h"

namespace kinlist {

std::string_view chart_style() { return charts_css; }

std::string chart_style_sheet() { return std::string(chart_style()) + wall_style(); }

}  // namespace kinlist
