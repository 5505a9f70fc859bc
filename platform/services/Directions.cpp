#include "platform/services/Directions.h"

#include <algorithm>
#include <limits>
#include <map>
#include <queue>

#include "platform/core/RunLoop.h"

namespace services {

namespace {

bool& failing() {
    static bool fail = false;
    return fail;
}

// The street network: every point of every street, joined to its neighbours along the street; streets that
// share a point meet there.
struct Network {
    std::vector<Coordinate> nodes;
    std::vector<std::vector<std::pair<std::size_t, double>>> edges;

    explicit Network(const std::vector<Street>& streets) {
        std::map<std::pair<double, double>, std::size_t> index;
        auto nodeOf = [&](const Coordinate& point) {
            const auto key = std::make_pair(point.latitude, point.longitude);
            auto found = index.find(key);
            if (found != index.end()) return found->second;
            index.emplace(key, nodes.size());
            nodes.push_back(point);
            edges.emplace_back();
            return nodes.size() - 1;
        };
        for (const auto& street : streets) {
            for (std::size_t i = 1; i < street.points.size(); ++i) {
                const std::size_t a = nodeOf(street.points[i - 1]);
                const std::size_t b = nodeOf(street.points[i]);
                const double length = distanceInMeters(nodes[a], nodes[b]);
                edges[a].emplace_back(b, length);
                edges[b].emplace_back(a, length);
            }
        }
    }

    std::optional<std::size_t> nearest(const Coordinate& point) const {
        std::optional<std::size_t> best;
        double bestDistance = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const double d = distanceInMeters(point, nodes[i]);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }

    // The shortest way between two nodes (Dijkstra); empty when they are not connected.
    std::vector<std::size_t> path(std::size_t from, std::size_t to) const {
        std::vector<double> cost(nodes.size(), std::numeric_limits<double>::max());
        std::vector<std::size_t> previous(nodes.size(), nodes.size());
        using Entry = std::pair<double, std::size_t>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        cost[from] = 0;
        open.emplace(0, from);
        while (!open.empty()) {
            const auto [c, node] = open.top();
            open.pop();
            if (c > cost[node]) continue;
            if (node == to) break;
            for (const auto& [next, length] : edges[node]) {
                if (c + length < cost[next]) {
                    cost[next] = c + length;
                    previous[next] = node;
                    open.emplace(cost[next], next);
                }
            }
        }
        if (from != to && previous[to] == nodes.size()) return {};
        std::vector<std::size_t> way{to};
        while (way.back() != from) way.push_back(previous[way.back()]);
        std::reverse(way.begin(), way.end());
        return way;
    }
};

double lengthOf(const std::vector<Coordinate>& line) {
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += distanceInMeters(line[i - 1], line[i]);
    return length;
}

}  // namespace

std::vector<DirectionsRequest>& Directions::asked() {
    static std::vector<DirectionsRequest> requests;
    return requests;
}

void Directions::setFailureForTesting(bool fail) {
    failing() = fail;
}

Directions::Directions(DirectionsRequest request) : Directions(request, PlaceData::shared()) {}

Directions::Directions(DirectionsRequest request, const PlaceData& data) : request_(request), data_(data) {}

Route Directions::routeBetween(const Coordinate& from, const Coordinate& to, const PlaceData& data) {
    Route route;
    const Network network(data.streets());
    const auto start = network.nearest(from);
    const auto end = network.nearest(to);
    std::vector<std::size_t> way;
    if (start && end) way = network.path(*start, *end);
    route.polyline.push_back(from);
    for (std::size_t node : way) route.polyline.push_back(network.nodes[node]);
    route.polyline.push_back(to);
    // Streets that lead further than twice the straight way are no help: go straight.
    const double straight = distanceInMeters(from, to);
    if (way.empty() || lengthOf(route.polyline) > 2 * straight + 500) route.polyline = {from, to};
    route.distance = lengthOf(route.polyline);
    return route;
}

void Directions::calculate(Completion completion) {
    asked().push_back(request_);
    std::vector<Route> routes;
    std::optional<std::string> error;
    if (failing()) {
        error = "MKErrorDirectionsNotFound";
    } else {
        routes.push_back(routeBetween(request_.source, request_.destination, data_));
    }
    core::RunLoop::main().post([alive = std::weak_ptr<int>(alive_), completion = std::move(completion),
                                routes = std::move(routes), error] {
        if (alive.lock() && completion) completion(routes, error);
    });
}

}  // namespace services
