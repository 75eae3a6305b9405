#include "platform/core/bounded_json.h"

#include <utility>
#include <vector>

namespace krimble {
namespace {

// Builds the tree from nlohmann's parse events, as its own tree builder does, with the limits.
class BoundedTree final : public nlohmann::json_sax<Json> {
public:
    BoundedTree(Json& root, int maxNesting, std::size_t& valuesLeft, std::size_t valuesLimit)
        : root_(root), maxNesting_(maxNesting), valuesLeft_(valuesLeft), valuesLimit_(valuesLimit) {}

    BoundedJson outcome;

    bool null() override { return Add(nullptr) != nullptr; }
    bool boolean(bool v) override { return Add(v) != nullptr; }
    bool number_integer(number_integer_t v) override { return Add(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Add(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Add(v) != nullptr; }
    bool string(string_t& v) override { return Add(std::move(v)) != nullptr; }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        member_ = &(*open_.back())[k];
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // The message quotes the bytes last read; a damaged file's bytes must not reach the
        // problem line as they are (control characters, invalid text).
        std::string where = ex.what();
        for (char& c : where)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
        return Fail(BoundedJson::Result::NOT_JSON, "not valid JSON (" + where + ")");
    }

private:
    bool Fail(BoundedJson::Result why, std::string problem) {
        outcome.result = why;
        outcome.problem = std::move(problem);
        return false;
    }
    // Places a value where the parse is; null when the budget is spent. The place of an array's
    // element stays valid while that element is open: nothing is added to the array before it
    // closes.
    Json* Add(Json v) {
        if (valuesLeft_ == 0) {
            Fail(BoundedJson::Result::TOO_MANY_VALUES, "more than " + std::to_string(valuesLimit_) + " JSON values");
            return nullptr;
        }
        --valuesLeft_;
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        *member_ = std::move(v);
        return member_;
    }
    bool Open(Json container) {
        if (open_.size() >= static_cast<std::size_t>(maxNesting_))
            return Fail(BoundedJson::Result::TOO_DEEP,
                        "nested deeper than " + std::to_string(maxNesting_) + " levels of arrays and objects");
        Json* at = Add(std::move(container));
        if (!at) return false;
        open_.push_back(at);
        return true;
    }

    Json& root_;
    int maxNesting_;
    std::size_t& valuesLeft_;
    std::size_t valuesLimit_;
    std::vector<Json*> open_;
    Json* member_ = nullptr;
};

}  // namespace

BoundedJson ParseBoundedJson(std::string_view text, Json& out, int maxNesting, std::size_t& valuesLeft,
                             std::size_t valuesLimit) {
    out = Json();
    BoundedTree tree(out, maxNesting, valuesLeft, valuesLimit);
    if (!Json::sax_parse(text, &tree, Json::input_format_t::json, /*strict=*/true)) {
        if (tree.outcome.ok()) tree.outcome = {BoundedJson::Result::NOT_JSON, "not valid JSON"};
        out = Json();
        return tree.outcome;
    }
    return tree.outcome;
}

}  // namespace krimble
