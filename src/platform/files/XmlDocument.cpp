/*
 * Reads XML through pugixml while keeping that library's types out of the header. Parse notes
 * where each line starts and then builds the tree inside Impl. An Element is just a node pointer
 * plus the Impl it came from, and each query turns that pointer back into a pugi node. The line
 * table turns byte offsets into line numbers, both for a parse error and for Element::Line.
 */
#include "platform/files/XmlDocument.h"

#include <algorithm>
#include <pugixml.hpp>

namespace hh {
namespace {
// Undoes the header's const void*: pugi's handle type wants a mutable pointer, though the queries
// here only read. The pointer must have come from internal_object().
pugi::xml_node NodeOf(const void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}
}  // namespace

struct XmlDocument::Impl {
    pugi::xml_document doc;
    std::vector<long> lineStarts;  // byte offset of each line's first character

    int LineOfOffset(long offset) const {
        if (offset < 0 || lineStarts.empty()) return 0;
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
        return static_cast<int>(it - lineStarts.begin());
    }
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(const std::string& bytes) {
    // A document that was moved from has no Impl; this makes it usable again.
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->lineStarts.assign(1, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') impl_->lineStarts.push_back(static_cast<long>(i + 1));

    pugi::xml_parse_result result = impl_->doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default,
                                                           pugi::encoding_auto);
    if (result) {
        error_.clear();
        return true;
    }
    error_ = "line " + std::to_string(impl_->LineOfOffset(result.offset)) + ": " + result.description();
    return false;
}

XmlDocument::Element XmlDocument::Root() const {
    if (!impl_) return {};
    pugi::xml_node root = impl_->doc.document_element();
    return root ? Element(root.internal_object(), impl_.get()) : Element();
}

std::string XmlDocument::Element::Name() const { return node_ ? NodeOf(node_).name() : ""; }

int XmlDocument::Element::Line() const {
    if (!node_) return 0;
    return doc_->LineOfOffset(static_cast<long>(NodeOf(node_).offset_debug()));
}

bool XmlDocument::Element::HasAttribute(const std::string& name) const {
    return node_ && NodeOf(node_).attribute(name.c_str());
}

std::string XmlDocument::Element::Attribute(const std::string& name, const std::string& fallback) const {
    if (!node_) return fallback;
    pugi::xml_attribute a = NodeOf(node_).attribute(name.c_str());
    return a ? a.value() : fallback;
}

int XmlDocument::Element::AttributeInt(const std::string& name, int fallback) const {
    // A missing attribute reads as "", on which stoi throws, so it reaches the fallback the same
    // way as text or a number out of range.
    std::string text = Attribute(name);
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        // stoi stops at the first character it cannot use: "12px" uses 2 of 4, so it counts as no
        // number.
        return used == text.size() ? value : fallback;
    } catch (...) { return fallback; }
}

float XmlDocument::Element::AttributeFloat(const std::string& name, float fallback) const {
    std::string text = Attribute(name);
    try {
        size_t used = 0;
        float value = std::stof(text, &used);
        return used == text.size() ? value : fallback;
    } catch (...) { return fallback; }
}

std::vector<std::pair<std::string, std::string>> XmlDocument::Element::Attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!node_) return out;
    for (pugi::xml_attribute a : NodeOf(node_).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

// Joins the pieces, since a child element splits the text around it: a<b>x</b>c gives "ac".
std::string XmlDocument::Element::Text() const {
    if (!node_) return "";
    std::string out;
    for (pugi::xml_node c : NodeOf(node_).children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

XmlDocument::Element XmlDocument::Element::Child(const std::string& name) const {
    if (!node_) return {};
    pugi::xml_node c = NodeOf(node_).child(name.c_str());
    return c ? Element(c.internal_object(), doc_) : Element();
}

std::vector<XmlDocument::Element> XmlDocument::Element::Children() const {
    std::vector<Element> out;
    if (!node_) return out;
    for (pugi::xml_node c : NodeOf(node_).children())
        if (c.type() == pugi::node_element) out.push_back(Element(c.internal_object(), doc_));
    return out;
}

std::vector<XmlDocument::Element> XmlDocument::Element::Children(const std::string& name) const {
    std::vector<Element> out;
    if (!node_) return out;
    for (pugi::xml_node c : NodeOf(node_).children(name.c_str())) out.push_back(Element(c.internal_object(), doc_));
    return out;
}

}  // namespace hh
