#pragma once

#include <QString>
#include <stdexcept>

namespace pictures {

// A picture that cannot be read, decoded or held; the message is the one the user sees in the report.
class PictureError : public std::runtime_error
{
public:
    explicit PictureError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace pictures
