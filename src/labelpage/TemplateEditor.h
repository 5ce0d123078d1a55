#pragma once

#include "labels/Label.h"
#include "labels/LabelTemplates.h"

#include <QDialog>
#include <functional>
#include <vector>

namespace core {
class IniFile;
}

class QLabel;
class QListWidget;
class QPrintPreviewWidget;
class QPushButton;

namespace labelpage {

class TemplateForm;

// "Etikettenvorlagen": every template of the INI file with its values to edit, and a preview of the labels to print
// on the values as they are typed. A built-in template changed is saved as the user's own under its name and can be
// set back; "Als neue Vorlage" makes a new one of the values shown; the user's own ones can be deleted. What is
// saved is in the INI file at once, read anew before each write so that the file's other settings stay.
class TemplateEditor : public QDialog
{
    Q_OBJECT

public:
    TemplateEditor(QString iniFileName, std::vector<labels::Label> samples, const QString& current,
                   QWidget* parent = nullptr);

    QString currentName() const; // the template shown
    labels::LabelTemplate edited() const;

    // Refuses, with a message that names the field, values that make no label or a name taken or missing.
    bool btnSpeichernClick();
    void btnNeuClick();
    void btnLoeschenClick();      // the user's own template
    void btnZuruecksetzenClick(); // a built-in one, changed
    void reject() override;       // asks before unsaved changes are lost

private:
    struct Entry
    {
        labels::LabelTemplate label; // as saved (or, for a new one, as made)
        labels::TemplateOrigin origin = labels::TemplateOrigin::BuiltIn;
        bool unsaved = false; // made here, not yet in the file
    };

    void reload(const QString& select);
    void fillList(const QString& select);
    void rowChanged(int row);
    void valuesChanged();
    bool modified() const;
    bool keepOrDropEdits(); // false: the user wants to stay with the edits
    bool refuse(const QString& field, const QString& message);
    bool write(const std::function<void(core::IniFile&)>& change);
    const Entry& shown() const { return FEntries.at(std::size_t(FShownRow)); }
    QString uniqueName(const QString& base) const;

    QString FIniFile;
    std::vector<labels::Label> FSamples;
    std::vector<Entry> FEntries;
    int FShownRow = -1;
    QListWidget* FList;
    TemplateForm* FForm;
    QPrintPreviewWidget* FPreview;
    QLabel* FStatus;
    QPushButton* FSave;
    QPushButton* FNew;
    QPushButton* FDelete;
    QPushButton* FReset;
};

} // namespace labelpage
