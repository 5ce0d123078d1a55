#pragma once

#include "labels/LabelLine.h"
#include "labels/OwnCode.h"

#include <QString>
#include <utility>
#include <vector>

namespace labels {

// What one label says: its code and its lines, the first of them the title. The template picks which lines print.
struct Label
{
    OwnCode code;
    std::vector<std::pair<LabelLine, QString>> lines;

    QString text(LabelLine line) const; // "" when the label has no such line
};

} // namespace labels
