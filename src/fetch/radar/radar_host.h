#pragma once

#include <QString>
#include <mutex>

namespace nimbrel {

// `RadarHost`: the server every radar request goes to. The frame listing of a fetch sets it and
// the next fetch starts with it; a fetch being stopped may still write it while the next reads.
class RadarHost {
public:
    QString Get() const
    {
        const std::lock_guard lock(mutex_);
        return host_;
    }
    void Set(const QString& host)
    {
        const std::lock_guard lock(mutex_);
        host_ = host;
    }

private:
    mutable std::mutex mutex_;
    QString host_;
};

}  // namespace nimbrel
