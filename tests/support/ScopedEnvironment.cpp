/*
 * Saves the variable's value before overwriting it. Only the pointer to the name is kept, so that
 * string must outlive the object.
 */
#include "ScopedEnvironment.h"

#include <QtGlobal>

// An unset variable is saved as nullopt, distinct from an empty value, so the destructor can unset
// it again.
ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : name_(name), saved_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt)
{
    qputenv(name_, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (saved_)
        qputenv(name_, *saved_);
    else
        qunsetenv(name_);
}
