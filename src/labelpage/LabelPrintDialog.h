#pragma once

#include "labels/LabelDocument.h"
#include "labels/OwnCode.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace db {
class Connection;
}

namespace labelpage {

// The records to print labels for: boxes, stock entries or components, by key.
struct LabelSelection
{
    labels::OwnCode::Kind kind = labels::OwnCode::Kind::Box;
    QList<int> ids;
};

// "Etiketten drucken": the labels of a selection on a template, with a preview at the label's exact size, printed
// through Qt's print dialog with the page size set to the label's own, or saved as a PDF in the print-out folder.
// The templates are those of the INI file `iniFileName`, edited from here ("Vorlagen bearbeiten …").
class LabelPrintDialog : public QDialog
{
    Q_OBJECT

public:
    LabelPrintDialog(db::Connection& DB, const LabelSelection& selection, QString iniFileName,
                     QWidget* parent = nullptr);

    // Asks for the printer; the default shows Qt's print dialog. Tests put their own answer here.
    std::function<bool(QPrinter&)> choosePrinter;

    labels::LabelJob job() const; // as the controls set it
    const labels::PrintReport& lastReport() const { return FReport; }

    void btnPrintClick();
    void btnPdfClick();
    // Opens the template editor on the template chosen (without a loop of its own); the templates are read anew
    // when it closes.
    void btnVorlagenClick();

private:
    void fillTemplates(const QString& select);
    void templateChanged();
    void updatePreview();
    void tell(const QString& what, const labels::PrintReport& report);

    QString FIniFile;
    std::vector<labels::LabelTemplate> FTemplates;
    std::vector<labels::Label> FLabels;
    labels::PrintReport FReport;
    QComboBox* FTemplate;
    QComboBox* FSymbology;
    QSpinBox* FStart;
    QPrintPreviewWidget* FPreview;
    QLabel* FStatus;
};

} // namespace labelpage
