#include "imaging/ImagingErrors.h"

#include "imaging/ImagingMessages.h"

namespace quiv {

EPixelGraphic::EPixelGraphic(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}

void raisePixelSizeError()
{
    throw EPGInvalidSize(pgMessage(PGMsg::Failed, QStringLiteral("CreateDIBSection")));
}

} // namespace quiv
