#pragma once

#include "db/DataSource.h"

#include <QPointer>
#include <functional>

namespace ui {

// A listener on one data source at a time, for a control or model that owns it: switching the source moves
// the listener, and it goes away with its owner or when the source is destroyed first.
class SourceSubscription
{
public:
    using Listener = std::function<void(const db::DataEvent& event)>;

    SourceSubscription(QObject* owner, Listener listener);
    ~SourceSubscription();
    SourceSubscription(const SourceSubscription&) = delete;
    SourceSubscription& operator=(const SourceSubscription&) = delete;

    db::DataSource* source() const { return FSource; }
    void setSource(db::DataSource* source);

private:
    QObject* FOwner;
    Listener FListener;
    QPointer<db::DataSource> FSource;
    int FId = 0;
};

} // namespace ui
