#include "words/words.h"

#include "config/config_image.h"
#include "text/language.h"
#include "words/words_texts.h"

namespace vek::words {

namespace {

QString tr(Text text) { return vek::translated(text); }

}  // namespace

Failure withoutCounters(Failure f) {
    for (const char* counter : {key::kNacks, key::kCode10, key::kCode15, key::kCode20})
        f.values.remove(QLatin1String(counter));
    return f;
}

QString sentence(const Failure& f, Reader reader) {
    const QString next = nextStep(f, reader);
    return next.isEmpty() ? cause(f) : tr(texts::kWithNextStep).arg(cause(f), next);
}

std::optional<Box> box(const session::Outcome& o) {
    using session::Kind;
    using session::Operation;
    if (o.kind == Kind::Refused && o.fault) {
        // The refusal as it has always read, and what the field takes on a
        // line of its own.
        QString text = QString::fromStdString(config::faultMessage(*o.fault));
        if (const std::string allowed = config::allowedText(*o.fault); !allowed.empty())
            text += QStringLiteral("\r\n") + QString::fromStdString(allowed);
        return Box{text, tr(texts::kFaultCaption), BoxIcon::Warning};
    }
    if (o.kind != Kind::PortLost && o.kind != Kind::Timeout) return std::nullopt;
    const bool closed = o.kind == Kind::PortLost;
    switch (o.operation) {
        case Operation::Firmware:
        case Operation::Write:
            if (closed) return Box{tr(texts::kNoConnection), tr(texts::kCaptionTransferClosed)};
            return Box{tr(texts::kTransferFailed)
                           .arg(o.counters.Nacks)
                           .arg(o.counters.Code10)
                           .arg(o.counters.Code15)
                           .arg(o.counters.Code20),
                       tr(texts::kCaptionTransferFailed)};
        case Operation::Read:
        case Operation::Verify:
            if (closed) return Box{tr(texts::kNoConnection), tr(texts::kCaptionReadClosed)};
            return Box{tr(texts::kReadFailed), tr(texts::kCaptionReadFailed), BoxIcon::Warning};
        case Operation::None: break;
    }
    return std::nullopt;
}

}  // namespace vek::words
