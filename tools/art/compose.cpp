#include "compose.hpp"

#include <cstdio>
#include <cstdlib>

#include "recipe_text.hpp"

namespace pelg::art {

bool load_compose_recipe(const std::string& path, ComposeRecipe& recipe, std::string& error) {
    recipe = ComposeRecipe{};
    std::vector<RecipeLine> lines;
    if (!read_recipe(path, lines, error)) return false;
    for (const RecipeLine& line : lines) {
        const auto& w = line.words;
        auto bad = [&](const std::string& why) {
            error = path + ":" + std::to_string(line.number) + ": " + why;
            return false;
        };
        if (w[0] == "frame_size") {
            if (w.size() != 3) return bad("frame_size needs a width and a height");
            recipe.frame_width = std::atoi(w[1].c_str());
            recipe.frame_height = std::atoi(w[2].c_str());
        } else if (w[0] == "frames") {
            if (w.size() != 2) return bad("frames needs a count");
            recipe.frames = std::atoi(w[1].c_str());
            if (recipe.frames < 1 || recipe.frames > 256) return bad("frames must be 1 to 256");
        } else if (w[0] == "layer") {
            // layer FILE [strip N] [offsets X,Y X,Y ...]
            if (w.size() < 2) return bad("layer needs a file");
            Layer layer;
            layer.file = w[1];
            std::size_t i = 2;
            if (i + 1 < w.size() && w[i] == "strip") {
                layer.frames = std::atoi(w[i + 1].c_str());
                if (layer.frames < 1) return bad("a strip has at least one frame");
                i += 2;
            }
            if (i < w.size()) {
                if (w[i] != "offsets") return bad("expected \"offsets\" after the layer's file");
                for (++i; i < w.size(); ++i) {
                    int x, y;
                    char comma;
                    if (std::sscanf(w[i].c_str(), "%d%c%d", &x, &comma, &y) != 3 || comma != ',')
                        return bad("an offset is written X,Y");
                    layer.offsets.push_back({x, y});
                }
                if (static_cast<int>(layer.offsets.size()) != recipe.frames)
                    return bad("a layer with offsets needs one for each of the " + std::to_string(recipe.frames) +
                               " frames (give frames first)");
            }
            recipe.layers.push_back(layer);
        } else {
            return bad("unknown line \"" + w[0] + "\"");
        }
    }
    if (recipe.frame_width <= 0 || recipe.frame_height <= 0) {
        error = path + ": frame_size is missing";
        return false;
    }
    if (recipe.layers.empty()) {
        error = path + ": no layers";
        return false;
    }
    return true;
}

Image compose_frames(const ComposeRecipe& recipe, const std::vector<Image>& pictures) {
    Image out(recipe.frame_width * recipe.frames, recipe.frame_height);
    for (int f = 0; f < recipe.frames; ++f) {
        Image frame(recipe.frame_width, recipe.frame_height);
        for (std::size_t l = 0; l < recipe.layers.size() && l < pictures.size(); ++l) {
            const Layer& layer = recipe.layers[l];
            const Image& pic = pictures[l];
            int part_w = pic.width / layer.frames;
            Image part = pic.crop((f % layer.frames) * part_w, 0, part_w, pic.height);
            auto [dx, dy] = layer.offsets.empty() ? std::pair<int, int>{0, 0} : layer.offsets[static_cast<std::size_t>(f)];
            frame.paste(part, dx, dy, true);
        }
        out.paste(frame, f * recipe.frame_width, 0);
    }
    return out;
}

bool load_colour_map(const std::string& path, ColourMap& map, std::string& error) {
    map.clear();
    std::vector<RecipeLine> lines;
    if (!read_recipe(path, lines, error)) return false;
    for (const RecipeLine& line : lines) {
        Rgba from, to;
        if (line.words.size() != 2 || !parse_hex(line.words[0], from) || !parse_hex(line.words[1], to)) {
            error = path + ":" + std::to_string(line.number) + ": a map line is \"#from #to\"";
            return false;
        }
        if (!map.emplace(rgb_of(from), rgb_of(to)).second) {
            error = path + ":" + std::to_string(line.number) + ": " + hex(from) + " is mapped twice";
            return false;
        }
    }
    return true;
}

void apply_colour_map(Image& image, const ColourMap& map) {
    for (Rgba& p : image.pixels) {
        if (p.a == 0) continue;
        auto it = map.find(rgb_of(p));
        if (it == map.end()) continue;
        Rgba c = opaque(it->second);
        c.a = p.a;
        p = c;
    }
}

}  // namespace pelg::art
