#pragma once

struct st_mysql;

namespace db {

// Asks the server whether the link holds, giving up after the given seconds however long the read timeout of
// real statements is. The link must have been made with the client library's non-blocking mode enabled.
// False when the server did not answer in time or the link failed; a link that timed out is left with its
// question unfinished and is good for nothing but closing.
bool pingWithin(st_mysql* mysql, unsigned seconds);

} // namespace db
