#pragma once
// The prize offer's picture: which tool the offer gives (the lowest tool still locked), so that
// the player sees what a rewarded view would win. The pictures are named and read when the offer
// opens, so that they take memory only then.

#include "platform/core/component.h"

#include <string>
#include <vector>

namespace krimble {

class Text;

class PrizeToolPicture : public Component {
    KRIMBLE_COMPONENT(PrizeToolPicture)
public:
    /// The sprite name of the offer's picture of each tool, by tool (SILAH) index.
    std::vector<std::string> pictures;
    /// The tools' names by index, shown in `caption` when it is set.
    std::vector<std::string> names;
    Text* caption = nullptr;

    void Describe(Reflect& r) override;
    void CheckContract(ContractReport& report) const override;
    /// The offer opens with its panel: the picture is chosen then.
    void OnEnable() override;
};

}  // namespace krimble
