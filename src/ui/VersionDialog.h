#pragma once

#include "ui/Dialogs.h"

class QWidget;

namespace ui {

// The real dialog behind Dialogs::chooseVersion: a table of the fields with both versions (the fields that differ
// in bold) and one button per choice.
class VersionDialog
{
public:
    static VersionChoice choose(QWidget* parent, const VersionComparison& comparison);
};

} // namespace ui
