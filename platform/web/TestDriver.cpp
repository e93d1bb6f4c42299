#include "platform/web/TestDriver.h"

#include <stdexcept>

namespace plat::web::testing {

namespace json = boost::json;
using plat::http::Request;
using plat::http::Response;

json::object AsyncReply::Control(std::string_view name) const {
    if (const json::value* controls = json.if_contains("controls"); controls && controls->is_object())
        if (const json::value* c = controls->as_object().if_contains(name)) return c->as_object();
    return {};
}

bool AsyncReply::Has(std::string_view name) const {
    const json::value* controls = json.if_contains("controls");
    return controls && controls->is_object() && controls->as_object().contains(name);
}

std::vector<std::string> AsyncReply::ControlNames() const {
    std::vector<std::string> out;
    if (const json::value* controls = json.if_contains("controls"); controls && controls->is_object())
        for (const auto& kv : controls->as_object()) out.emplace_back(kv.key());
    return out;
}

static std::vector<std::string> Strings(const json::object& o, std::string_view key) {
    std::vector<std::string> out;
    if (const json::value* v = o.if_contains(key); v && v->is_array())
        for (const json::value& s : v->as_array())
            if (s.is_string()) out.emplace_back(s.as_string());
    return out;
}

std::vector<std::string> AsyncReply::Alerts() const { return Strings(json, "alerts"); }
std::vector<std::string> AsyncReply::Scripts() const { return Strings(json, "scripts"); }

std::vector<std::string> AsyncReply::Windows() const {
    std::vector<std::string> out;
    if (const json::value* v = json.if_contains("windows"); v && v->is_array())
        for (const json::value& w : v->as_array()) out.emplace_back(w.as_object().at("url").as_string());
    return out;
}

std::optional<std::string> AsyncReply::Redirect() const {
    if (const json::value* v = json.if_contains("redirect"); v && v->is_string()) return std::string(v->as_string());
    return std::nullopt;
}

bool AsyncReply::Reload() const {
    const json::value* v = json.if_contains("reload");
    return v && v->is_bool() && v->as_bool();
}

TestBrowser::TestBrowser(Application& app, std::string userAgent) : app_(app), userAgent_(std::move(userAgent)) {}

Request TestBrowser::MakeRequest(std::string method, const std::string& target) const {
    Request r;
    r.method = std::move(method);
    r.target = target;
    r.path = target.substr(0, target.find('?'));
    if (!userAgent_.empty()) r.headers["user-agent"] = userAgent_;
    r.headers["host"] = "127.0.0.1:8788";
    if (cookiesTooLarge_)
        r.cookiesDropped = true;  // as the server serves a head whose cookies it could not read
    else
        for (const auto& [n, v] : cookies_) r.cookies.emplace_back(n, v);
    r.remoteAddress = remoteAddress_;
    for (const auto& [n, v] : headers_) r.headers[n] = v;
    return r;
}

Response TestBrowser::Send(Request request) {
    Response r = app_.Handle(request);
    for (const auto& c : r.cookies) {
        if (c.expires && *c.expires < std::chrono::system_clock::now()) cookies_.erase(c.name);
        else cookies_[c.name] = c.value;
    }
    return r;
}

Response TestBrowser::Get(const std::string& target) { return Send(MakeRequest("GET", target)); }

Response TestBrowser::Fetch(std::string method, const std::string& target) {
    return Send(MakeRequest(std::move(method), target));
}

Response TestBrowser::Post(const std::string& target, NameValues form, std::vector<plat::http::UploadedFile> files) {
    Request r = MakeRequest("POST", target);
    r.form = std::move(form);
    r.files = std::move(files);
    return Send(std::move(r));
}

Response TestBrowser::Open() {
    Response r = Get("/");
    const std::string* loc = r.Header("Location");
    const std::string prefix = app_.ExecPrefix();
    if (r.status != 302 || !loc || loc->rfind(prefix, 0) != 0) return r;
    sessionId_ = loc->substr(prefix.size(), 32);
    Load();
    return r;
}

std::shared_ptr<Session> TestBrowser::GetSession() const { return app_.FindSession(sessionId_); }

Page& TestBrowser::ActivePage() const {
    auto s = GetSession();
    if (!s || !s->ActivePage()) throw std::runtime_error("no session or page");
    return *s->ActivePage();
}

Response TestBrowser::Load() {
    Response r = Get(app_.ExecPrefix() + sessionId_ + "/");
    if (r.status != 200) return r;
    html_ = r.body;
    const std::string start = "Orvix.start(";
    auto a = html_.rfind(start);
    auto b = html_.rfind(");</script>");
    if (a != std::string::npos && b != std::string::npos && b > a) {
        json::value init = json::parse(std::string_view(html_).substr(a + start.size(), b - a - start.size()));
        pageId_ = static_cast<int>(init.at("page").to_number<std::int64_t>());
        sequence_ = static_cast<std::uint32_t>(init.at("seq").to_number<std::int64_t>());
    }
    return r;
}

NameValues TestBrowser::FormValues(const std::map<std::string, std::string>& values) const {
    NameValues out;
    std::map<std::string, std::string> rest = values;
    auto put = [&](const std::string& name, std::string value) {
        if (auto it = rest.find(name); it != rest.end()) {
            value = it->second;
            rest.erase(it);
        }
        out.emplace_back(name, std::move(value));
    };
    auto session = GetSession();
    if (!session || !session->ActivePage()) {  // an ended session: post only what was given
        for (auto& [n, v] : rest) out.emplace_back(n, v);
        return out;
    }
    Page& page = *session->ActivePage();
    for (const Control& c : page.Controls()) {
        switch (c.GetKind()) {
        case Kind::Edit:
        case Kind::Memo: put(c.Name(), c.Text()); break;
        case Kind::Combo: put(c.Name(), std::to_string(c.ItemIndex())); break;
        case Kind::Check: put(c.Name(), c.Checked() ? "1" : "0"); break;
        case Kind::Tabs: put(c.Name(), std::to_string(c.ActivePage())); break;
        default: break;
        }
    }
    for (const auto& [group, radios] : page.GetLayout().radioGroups) {
        std::string checked;
        for (int i : radios)
            if (page.Controls()[i].Checked()) {
                checked = page.Controls()[i].Value();
                break;
            }
        std::string key = "rg:" + std::string(group);
        if (!checked.empty() || rest.count(key)) put(key, checked);
    }
    for (auto& [n, v] : rest) out.emplace_back(n, v);
    return out;
}

AsyncReply TestBrowser::Async(std::string_view control, Event event, const std::map<std::string, std::string>& values,
                              const NameValues& params) {
    NameValues form = FormValues(values);
    form.emplace_back("_page", std::to_string(pageId_));
    form.emplace_back("_seq", std::to_string(sequence_));
    form.emplace_back("_evt", std::string(EventName(event)));
    form.emplace_back("_ctl", std::string(control));
    for (const auto& [n, v] : params) form.emplace_back("p:" + n, v);
    Request r = MakeRequest("POST", app_.ExecPrefix() + sessionId_ + "/event");
    r.headers["x-orvix-async"] = "1";
    r.form = std::move(form);
    AsyncReply reply;
    reply.response = Send(std::move(r));
    boost::system::error_code ec;
    json::value v = json::parse(reply.response.body, ec);
    if (!ec && v.is_object()) reply.json = v.as_object();
    return reply;
}

Response TestBrowser::Submit(std::string_view control, Event event, const std::map<std::string, std::string>& values,
                             std::vector<plat::http::UploadedFile> files) {
    NameValues form = FormValues(values);
    form.emplace_back("_page", std::to_string(pageId_));
    form.emplace_back("_seq", std::to_string(sequence_));
    form.emplace_back("_evt", std::string(EventName(event)));
    form.emplace_back("_ctl", std::string(control));
    Response r = Post(app_.ExecPrefix() + sessionId_ + "/event", std::move(form), std::move(files));
    const std::string* loc = r.Header("Location");
    if (r.status == 303 && loc && *loc == app_.ExecPrefix() + sessionId_ + "/") return Load();
    return r;
}

std::string TestBrowser::SubmitBytes(std::string_view control) const {
    const std::string body = "_page=" + std::to_string(ActivePage().Id()) + "&_seq=" + std::to_string(sequence_) +
                             "&_evt=click&_ctl=" + std::string(control);
    return "POST /EXEC/" + sessionId_ + "/event HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " + userAgent_ +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

}  // namespace plat::web::testing
