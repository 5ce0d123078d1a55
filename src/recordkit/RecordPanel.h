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
// The buttons follow the state of the data source's dataset by themselves: all off while it is closed; new, copy,
// delete and print on while it is open; save and abort on while a record is edited or inserted.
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
    db::DataSource& dataSource() const { return FSource; } // the record the buttons act on

    static constexpr int Height = 27;

private:
    void followDataset();
    void enableRecordButtons(bool on); // new, copy, delete and print switch together
    int addLabel(const QString& caption, const QString& fieldName, db::DataSource& source, int x, int width);

    std::array<QAbstractButton*, 6> FButtons{};
    db::DataSource& FSource;
};

} // namespace recordkit
