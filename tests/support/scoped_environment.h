#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace nimbrel::testing_support {

// Sets (or, given nullptr, removes) an environment variable for one scope and puts the old
// state back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        value != nullptr ? qputenv(name, value) : qunsetenv(name);
    }
    ~ScopedEnvironment() { wasSet_ ? qputenv(name_, old_) : qunsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray old_;
};

}  // namespace nimbrel::testing_support
