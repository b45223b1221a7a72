#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hh {

// A parsed XML document (the text table, Tiled maps). Input is UTF-8 unless its declaration or a byte
// order mark says otherwise; every string handed out is UTF-8.
//
// A document that fails to parse keeps the part read before the error, so a reader can keep what was
// good and still report the error line.
class XmlDocument {
    struct Impl;

public:
    // A read-only handle to one element of a document; it must not outlive the document's content
    // (the next Parse or the document's end).
    // A default handle (or the result of a failed lookup) is empty: every query on it gives an empty answer.
    class Element {
    public:
        Element() = default;
        explicit operator bool() const { return node_ != nullptr; }

        std::string Name() const;
        // 1-based line of the element's start tag, 0 for an empty handle.
        int Line() const;

        bool HasAttribute(const std::string& name) const;
        std::string Attribute(const std::string& name, const std::string& fallback = "") const;
        // The attribute as a number; the fallback when it is missing or not a number.
        int AttributeInt(const std::string& name, int fallback = 0) const;
        float AttributeFloat(const std::string& name, float fallback = 0.0f) const;
        // Every attribute as (name, value), in document order.
        std::vector<std::pair<std::string, std::string>> Attributes() const;

        // The character data directly inside the element (text or CDATA), "" when there is none.
        std::string Text() const;

        // The first child element with this name, or an empty handle.
        Element Child(const std::string& name) const;
        // Child elements in document order; with a name, only those of that name.
        std::vector<Element> Children() const;
        std::vector<Element> Children(const std::string& name) const;

    private:
        friend class XmlDocument;
        Element(const void* node, const Impl* doc) : node_(node), doc_(doc) {}
        const void* node_ = nullptr;  // the parser's node
        const Impl* doc_ = nullptr;   // stays put when the document is moved
    };

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses bytes, replacing any earlier content. False on an error; Error() then says what and where
    // ("line 7: end tag does not match its start tag") and Root() holds what was read before it.
    bool Parse(const std::string& bytes);
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // The document element, or an empty handle.
    Element Root() const;

private:
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace hh
