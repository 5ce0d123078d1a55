#pragma once

#include <QWidget>

namespace db {
class Dataset;
class DataSource;
} // namespace db

namespace editing {

class RecordButtons;
class RecordPanel;

// The page "Bestellung" (orders): so far its record button row and the button switching of qBestell.
class OrderPage : public QWidget
{
    Q_OBJECT
public:
    OrderPage(db::DataSource& dsBestell, RecordButtons& buttons, QWidget* parent = nullptr);
    ~OrderPage() override;

    void qBestellAfterOpen(db::Dataset& DataSet);
    void qBestellAfterClose(db::Dataset& DataSet);
    void qBestellAfterEdit(db::Dataset& DataSet); // also after insert
    void qBestellAfterPost(db::Dataset& DataSet); // also after delete
    void qBestellAfterCancel(db::Dataset& DataSet);

    RecordPanel* panTopBestell = nullptr;

private:
    db::Dataset& FqBestell;
};

} // namespace editing
