#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <vector>

class QTabWidget;
class QWidget;

namespace db {
class DataSource;
class Dataset;
} // namespace db

// Which pages hold input not saved yet. A page holds the edit of every data source that controls on it are
// bound to; its tab (and the tab of a sub-page) shows a mark while that dataset is being edited.
class PendingEdits : public QObject
{
    Q_OBJECT
public:
    PendingEdits(QTabWidget& pages, std::vector<db::DataSource*> sources);

    struct Edit
    {
        db::Dataset* dataset;
        QString page; // the tab captions from the outer page in, "Bauteil › Lager / Gehäuse"
    };
    std::vector<Edit> pending();
    void markTabs();

    static QString markTip() { return QStringLiteral("Nicht gespeicherte Eingabe"); }

private:
    struct Place
    {
        QTabWidget* tabs;
        QWidget* page;
    };
    using Chain = std::vector<Place>; // the tabs a control sits on, outer first
    const std::vector<Chain>& chainsOf(db::DataSource* source);
    static Chain chainOf(QWidget* control, const QTabWidget& outer);
    static QString captionOf(const Chain& chain);

    QTabWidget& FPages;
    std::vector<db::DataSource*> FSources;
    std::map<db::DataSource*, std::vector<Chain>> FChains; // found once the pages exist
};
