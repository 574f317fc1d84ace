/*
 * Checks a particle XML against tables of elements, attributes and ranges, and throws at the first
 * problem. checkParticleConfig parses the text, tests the root and runs checkFields over the
 * common table, then over the radial one if the emitter type asks for it. It reads two values
 * again for rules that a range cannot express. lineOf turns parser offsets into line numbers, so
 * it must be given the same text that was parsed.
 */
#include "Particles.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TextSource.hpp"

namespace skarnel::assetkit {

namespace {

// One range holds for all attributes of the element, and both of its ends are allowed.
struct Field {
    const char* element;
    std::vector<const char*> attributes;
    double min, max;
};

// Every field the emitter reads, with the range that makes sense for our small bursts.
const std::vector<Field>& requiredFields() {
    // Built on the first call and kept. Element names are compared with case, so
    // FinishParticleSizeVariance is found only with its capital F.
    static const std::vector<Field> f = {
        {"emitterType", {"value"}, 0, 1},
        {"maxParticles", {"value"}, 1, 1000},
        {"particleLifeSpan", {"value"}, 0.001, 60},
        {"particleLifespanVariance", {"value"}, 0, 60},
        {"duration", {"value"}, -1, 3600},
        {"sourcePositionVariance", {"x", "y"}, 0, 4096},
        {"speed", {"value"}, -10000, 10000},
        {"speedVariance", {"value"}, 0, 10000},
        {"angle", {"value"}, -720, 720},
        {"angleVariance", {"value"}, 0, 360},
        {"gravity", {"x", "y"}, -10000, 10000},
        {"radialAcceleration", {"value"}, -10000, 10000},
        {"radialAccelVariance", {"value"}, 0, 10000},
        {"tangentialAcceleration", {"value"}, -10000, 10000},
        {"tangentialAccelVariance", {"value"}, 0, 10000},
        {"startColor", {"red", "green", "blue", "alpha"}, 0, 1},
        {"startColorVariance", {"red", "green", "blue", "alpha"}, 0, 1},
        {"finishColor", {"red", "green", "blue", "alpha"}, 0, 1},
        {"finishColorVariance", {"red", "green", "blue", "alpha"}, 0, 1},
        {"startParticleSize", {"value"}, 0, 1024},
        {"startParticleSizeVariance", {"value"}, 0, 1024},
        {"finishParticleSize", {"value"}, 0, 1024},
        {"FinishParticleSizeVariance", {"value"}, 0, 1024},
    };
    return f;
}

// Fields of the radial emitter (emitterType 1).
const std::vector<Field>& radialFields() {
    // Looked up for type 1 alone, so a gravity configuration may leave these out.
    static const std::vector<Field> f = {
        {"maxRadius", {"value"}, 0, 4096},
        {"maxRadiusVariance", {"value"}, 0, 4096},
        {"minRadius", {"value"}, 0, 4096},
        {"rotatePerSecond", {"value"}, -3600, 3600},
        {"rotatePerSecondVariance", {"value"}, 0, 3600},
    };
    return f;
}

int lineOf(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

void checkFields(const std::string& name, std::string_view xml, const pugi::xml_node& root, const std::vector<Field>& fields) {
    // A missing element has no place of its own, so it is reported at the root's line; problems
    // with attributes are reported at their element's line.
    const int rootLine = lineOf(xml, root.offset_debug());
    for (const Field& field : fields) {
        const pugi::xml_node node = root.child(field.element);
        if (!node) throw SourceError(name, rootLine, std::string("missing field <") + field.element + ">");
        const int line = lineOf(xml, node.offset_debug());
        for (const char* attr : field.attributes) {
            const pugi::xml_attribute a = node.attribute(attr);
            if (!a) throw SourceError(name, line, std::string("field <") + field.element + "> has no '" + attr + "'");
            double v = 0;
            // NaN would slip through the range test below, since both comparisons are false for
            // it, so isfinite has to come first.
            if (!parseDouble(trim(a.value()), v) || !std::isfinite(v))
                throw SourceError(name, line, std::string("field <") + field.element + "> " + attr + "=\"" + a.value() + "\" is not a number");
            if (v < field.min || v > field.max)
                throw SourceError(name, line, std::string("field <") + field.element + "> " + attr + "=" + a.value() +
                                                  " lies outside " + std::to_string(field.min) + " .. " + std::to_string(field.max));
        }
    }
}

} // namespace

void checkParticleConfig(const std::string& name, std::string_view xml) {
    pugi::xml_document doc;
    // load_buffer parses a copy of its own, so xml stays unchanged and lineOf can count in it.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) throw SourceError(name, lineOf(xml, parsed.offset), std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "particleEmitterConfig")
        throw SourceError(name, lineOf(xml, root.offset_debug()), "the root element must be <particleEmitterConfig>");
    checkFields(name, xml, root, requiredFields());
    // as_double gives 0 for a missing attribute, which would pass for gravity, so checkFields has
    // to run before this.
    const double type = root.child("emitterType").attribute("value").as_double();
    // The table's range of 0 .. 1 lets 0.5 through; it is refused here.
    if (type != 0 && type != 1)
        throw SourceError(name, lineOf(xml, root.child("emitterType").offset_debug()), "emitterType is 0 (gravity) or 1 (radial)");
    if (type == 1) checkFields(name, xml, root, radialFields());
    const pugi::xml_node duration = root.child("duration");
    const double d = duration.attribute("value").as_double();
    // The table allows -1 .. 3600, so -0.5 gets this far and is refused here.
    if (d < 0 && d != -1)
        throw SourceError(name, lineOf(xml, duration.offset_debug()), "duration is -1 (without end) or 0 and more seconds");
}

} // namespace skarnel::assetkit
