#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QAbstractButton;

namespace db {
class DataSource;
}

namespace recordkit {

// The row of six record buttons at the top of a record page, with the record's "ID:" and "Datum:" labels.
// The panel's object name (e.g. "panTopCase") is what the record buttons use to find the page's dataset.
// All buttons start disabled; the page's dataset handlers switch them.
class RecordPanel : public QWidget
{
    Q_OBJECT
public:
    enum Button
    {
        New,
        Copy,
        Save,
        Abort,
        Delete,
        Print
    };
    using ButtonNames = std::array<QString, 6>; // in the order of Button

    // withParentLink adds the "ID_ID:" label of the type page.
    RecordPanel(const QString& panelName, const ButtonNames& buttonNames, db::DataSource& source,
                QWidget* parent = nullptr, bool withParentLink = false);

    QAbstractButton* button(Button kind) const { return FButtons[kind]; }

    // New, Copy, Delete and Print switch together.
    void enableRecordButtons(bool on);
    void enableSave(bool on);
    void enableAbort(bool on);

    // The usual states: closed (all off), open in browse (Save and Abort off), editing (Save and Abort on).
    void setClosed();
    void setOpened();
    void setEditing();
    void setBrowsing();

    static constexpr int Height = 27;

private:
    int addLabel(const QString& caption, const QString& fieldName, db::DataSource& source, int x, int width);

    std::array<QAbstractButton*, 6> FButtons{};
};

} // namespace recordkit
