#pragma once

#include "validator/validatorengine.h"

#include <QIcon>
#include <QVariant>

#include <array>

// The five icons of the kinds of finding, drawn here (the icon number is the kind): a nesting
// error, a closing tag without its opening tag, a tag outside the standard, a deprecated tag, a
// browser's own tag.
namespace Validator {

QIcon kindIcon(FindingKind kind);
std::array<QVariant, FindingKindCount> kindIconValues();

} // namespace Validator
