#pragma once

#include <QString>

class QWidget;

namespace ui {

// The open dialog for an existing picture file: resizable, detail view, a preview of the selected picture.
class PictureFileDialog
{
public:
    // The chosen file, empty when cancelled.
    static QString choose(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
};

} // namespace ui
