#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Coordinate.h"
#include "platform/services/PlaceData.h"

namespace services {

enum class TransportType { Automobile, Walking };

struct DirectionsRequest {
    Coordinate source;
    Coordinate destination;
    TransportType transportType = TransportType::Automobile;
    bool requestsAlternateRoutes = false;
};

// One way from the source to the destination: its course and length in metres.
struct Route {
    std::vector<Coordinate> polyline;
    double distance = 0;
};

// The system's directions service: routes along the streets of the place data (from the source to the
// nearest street, along the streets, to the destination), or a straight line where no streets lead. Answers
// come on the main loop; a service that is gone by then drops them.
class Directions {
  public:
    using Completion =
        std::function<void(const std::vector<Route>& routes, const std::optional<std::string>& error)>;

    explicit Directions(DirectionsRequest request);
    Directions(DirectionsRequest request, const PlaceData& data);

    void calculate(Completion completion);

    // The route between two points over `data`'s streets.
    static Route routeBetween(const Coordinate& from, const Coordinate& to, const PlaceData& data);

    // Tests: every request calculated, and an error for every request from now on.
    static std::vector<DirectionsRequest>& asked();
    static void setFailureForTesting(bool fail);

  private:
    DirectionsRequest request_;
    const PlaceData& data_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
