#pragma once

#include <QPainter>

#include <functional>
#include <vector>

// Everything on the board is drawn layer by layer so that silkscreen never
// covers a pad and a tall part's shadow falls over its lower neighbours.
struct Layers {
    using Step = std::function<void(QPainter&)>;
    std::vector<Step> silk;
    std::vector<Step> pads;
    std::vector<Step> low;
    std::vector<Step> high;
};
