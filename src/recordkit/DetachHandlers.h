#pragma once

namespace db {
class Dataset;
}

namespace recordkit {

// Removes every event handler of a dataset: the window's datasets outlive its pages and must not call
// back into a page that is gone.
void detachHandlers(db::Dataset& dataset);

} // namespace recordkit
