#pragma once

// The wait cursor while a statement runs, and its removal when an exception report runs.
void installBusyCursor();
