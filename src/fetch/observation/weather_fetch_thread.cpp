#include "fetch/observation/weather_fetch_thread.h"

namespace nimbrel {

TMyThread1::TMyThread1(ObservationFetchContext context, std::shared_ptr<HandOverGate> gate,
                       ObservationFetchReceiver& receiver)
    : context_(std::move(context)), gate_(std::move(gate)), receiver_(receiver)
{
    // A closing display abandons the download under way instead of waiting for its time-out, as
    // does whatever the caller cancels it for.
    context_.cancelled = [gate = gate_, cancelled = std::move(context_.cancelled)] {
        return gate->IsClosed() || (cancelled && cancelled());
    };
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TMyThread1::run() { Execute(); }

void TMyThread1::Execute()
{
    const FetchOutcome outcome =
        FetchWeather(context_, context_.request.TryAllStations, context_.request.StationNumber);
    gate_->HandOver([this, &outcome] { receiver_.ObservationFetched(context_.id, outcome); });
}

}  // namespace nimbrel

#include "moc_weather_fetch_thread.cpp"  // in this object of its own (src/CMakeLists.txt says why)
