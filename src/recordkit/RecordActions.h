#pragma once

#include <QString>
#include <functional>
#include <map>

class QObject;

namespace db {
class Dataset;
}

namespace recordkit {

class RecordPanel;

// What the record buttons of every page do (new, copy, save, abort, delete) and the dataset events they share
// (the change date stamped on post, the question before a delete). A button finds its page's dataset by the
// innermost named container it sits in (panel or tab page).
class RecordActions
{
public:
    // Container name (a button panel or a tab page) -> the dataset its buttons act on.
    using Containers = std::map<QString, db::Dataset*>;
    explicit RecordActions(Containers containers = {});
    void addContainer(const QString& name, db::Dataset& dataset);

    // Connects new, copy, save, abort and delete of a button row to the handlers below.
    void connectPanel(RecordPanel& panel);

    db::Dataset* FindQuery(QObject* sender);
    void spNewClick(QObject* sender);
    void spCopyClick(QObject* sender);
    void spSaveClick(QObject* sender);
    void spAbortClick(QObject* sender);
    void spDeleteClick(QObject* sender);

    void qryBeforePost(db::Dataset& dataset);
    // Asks before a delete: `question` names what goes and what stays; empty, the general question is asked.
    void qryBeforeDelete(db::Dataset& dataset, const QString& question = {});

    // The question before deleting the dataset's current record, asked when the user deletes it.
    using DeleteQuestion = std::function<QString(db::Dataset&)>;

    // Installs qryBeforePost (and, when asked, qryBeforeDelete) as the dataset's handlers.
    void stampOnPost(db::Dataset& dataset);
    void confirmDelete(db::Dataset& dataset, DeleteQuestion question = {});

    // The type tree does its own work on the buttons of the type page (dataset "qTyp"):
    // typNew runs after spNewClick appended a record; typChild after spCopyClick appended one (nothing is
    // copied); typDelete replaces the delete of a record that is not being edited.
    std::function<void(db::Dataset&)> typNew;
    std::function<void(db::Dataset&)> typChild;
    std::function<void(db::Dataset&)> typDelete;

    // Runs after spCopyClick wrote a record's values into a new one of this dataset.
    void afterCopy(db::Dataset& dataset, std::function<void(db::Dataset&)> handler);

private:
    static bool isTypeDataset(const db::Dataset& dataset);
    void copyRecord(QObject* sender, db::Dataset& dataset);

    Containers FContainers;
    std::map<const db::Dataset*, std::function<void(db::Dataset&)>> FAfterCopy;
};

} // namespace recordkit
