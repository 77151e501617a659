/*
 * Stores each message as UTF-8 too, because the pointer from what must stay valid while the
 * exception lives.
 */
#include "imaging/ImagingErrors.h"

#include "imaging/ImagingMessages.h"

namespace quiv {

PixelGraphicError::PixelGraphicError(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}

void raisePixelSizeError()
{
    throw InvalidSizeError(lookUpMessage(ImagingMessage::Failed, QStringLiteral("CreateDIBSection")));
}

} // namespace quiv
