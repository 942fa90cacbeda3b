// The name of a layer or a mask, as it is taken from a field.
#pragma once

#include "engine/io/stored_text.h"

#include <QLineEdit>

namespace pictarelle {

inline std::string typedName(const QLineEdit& field) {
    constexpr size_t kMaxBytes = 32766;
    return std::string(cutText(field.text().toStdString(), kMaxBytes));
}

} // namespace pictarelle
