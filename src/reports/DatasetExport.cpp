#include "reports/DatasetExport.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"

#include <QApplication>
#include <QElapsedTimer>

namespace reports {

namespace {

// Lets the window repaint now and then during a long export; the user's input waits until it is done.
class KeepPainted
{
public:
    KeepPainted() { FSince.start(); }
    void tick()
    {
        if (FSince.elapsed() < 100)
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        FSince.restart();
    }

private:
    QElapsedTimer FSince;
};

// After a failed export the user finds the record he was on, with the controls following it; the first error
// is the one reported, so a failure of this return is not.
void returnAfterFailure(db::Dataset& dataset, db::Bookmark current)
{
    try {
        if (dataset.bookmarkValid(current))
            dataset.gotoBookmark(current);
    } catch (const std::exception&) {
    }
    dataset.enableControls();
}

void writeRecords(db::Dataset& dataset, RecordWriter& writer)
{
    writer.begin(visibleFields(dataset));
    KeepPainted painted;
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        writer.addCurrent();
        painted.tick();
    }
    writer.finish();
}

// Walks the records and comes back to the one the dataset was on.
void writeAndReturn(db::Dataset& dataset, RecordWriter& writer)
{
    const db::Bookmark current = dataset.bookmark();
    dataset.disableControls();
    try {
        writeRecords(dataset, writer);
        dataset.gotoBookmark(current);
    } catch (...) {
        returnAfterFailure(dataset, current);
        throw;
    }
    dataset.enableControls();
}

class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

std::vector<const db::Field*> visibleFields(const db::Dataset& dataset)
{
    std::vector<const db::Field*> fields;
    for (int i = 0; i < dataset.fieldCount(); ++i)
        if (dataset.field(i).visible)
            fields.push_back(&dataset.field(i));
    return fields;
}

void exportDataset(db::Dataset& dataset, const QString& routine, RecordWriter& writer)
{
    if (!dataset.active())
        return;
    uErrMessages::Enter(routine);
    BusyCursor busy;
    // A pending edit is settled first (posted when modified, else cancelled), as the first move would do;
    // the bookmark then names a record that still exists afterwards.
    dataset.checkBrowseMode();
    if (dataset.isEmpty())
        writeRecords(dataset, writer);
    else
        writeAndReturn(dataset, writer);
    uErrMessages::Leave();
}

} // namespace reports
