#pragma once

#include "labels/LabelTemplate.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;

namespace labelpage {

// The values of one label template as controls: its name, size and whether it is endless tape, margins, the sheet's
// layout (for a sheet only), code, smallest font size and the lines it shows. Each value's control is named after
// its INI key ("edBreite", "edRandLinks"), each line's check box after the line's ("chkZeile_Ort").
class TemplateForm : public QWidget
{
    Q_OBJECT

public:
    explicit TemplateForm(QWidget* parent = nullptr);

    // Shows the template; its name can be changed only where `renamable` (the user's own templates).
    void showTemplate(const labels::LabelTemplate& label, bool renamable);
    // The template as the controls hold it, on the one shown.
    labels::LabelTemplate values() const;
    // The control of an INI key ("RandLinks"), or of the name ("Name"); nullptr for none.
    QWidget* fieldOf(const QString& key) const;

signals:
    void changed(); // any value, as it is typed

private:
    QWidget* sizeGroup();
    QWidget* sheetGroup();
    QWidget* linesGroup();
    void addNumber(QGridLayout* grid, int row, int pair, const char* key, const QString& caption, double maximum,
                   int decimals);

    labels::LabelTemplate FShown;
    QLineEdit* FName;
    QCheckBox* FEndless;
    QComboBox* FCode;
    QGroupBox* FSheet = nullptr;
    std::map<QString, QDoubleSpinBox*> FNumbers; // by key; counts without decimals
    std::map<labels::LabelLine, QCheckBox*> FLines;
};

} // namespace labelpage
