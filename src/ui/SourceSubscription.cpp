/*
 * Moves one listener between data sources, giving up the old subscription by its id before taking
 * a new one.
 */
#include "ui/SourceSubscription.h"

namespace ui {

SourceSubscription::SourceSubscription(QObject* owner, Listener listener)
    : FOwner(owner), FListener(std::move(listener))
{}

SourceSubscription::~SourceSubscription()
{
    setSource(nullptr);
}

void SourceSubscription::setSource(db::DataSource* source)
{
    // Null once the source was destroyed.
    if (FSource)
        FSource->unsubscribe(FId);
    FSource = source;
    FId = FSource ? FSource->subscribe(FOwner, [this](const db::DataEvent& event) { FListener(event); }) : 0;
}

} // namespace ui
