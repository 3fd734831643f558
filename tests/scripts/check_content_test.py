#!/usr/bin/env python3
"""The content check on a small tree: it reports each kind of unused thing, and nothing that the game uses in
any of the ways the game's code uses things."""
import pathlib
import subprocess
import sys
import tempfile

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-content"

TREE = {
    "src/platform/scene/Component.h": "class Component {};\n",
    "src/game/Parts.h": """
class Placed : public Component {};
class Base : public Component {};
class Derived final : public Base {};
class ByHelper : public Component {};
class OnlyInTests : public Component {};
class Controls : public Component {
public:
    std::string buildSound, cutSound = "Cut", hitSound;
    Ref<SceneObject> iconHolder;
    std::string fillSound; // set through a helper
    std::string runningSound_;
};
""",
    "src/game/Scene.cpp": r"""
// addComponent<OnlyInTests>() in a comment is no use
template <class T> T& callout(SceneObject& o) {
    return o.addComponent<T>();
}
void build(SceneObject& o) {
    o.addComponent<Placed>();
    o.addComponent<Derived>();
    callout<ByHelper>(o);
    auto& c = o.addComponent<Controls>();
    c.buildSound = "Build";
    Fill(c.fillSound, "Fill");
    Audio::play("Select_" + key);
    const char* keys[] = {"Core"};
    ML::Text("shown_term");
    ML::Text("rank_" + std::to_string(id));
    Sprites::add("drawn", image);
    Sprites::add("shown_sprite", image);
    sprite.setSprite("shown_sprite");
    registerInlineIcon("$", glyph);
    registerInlineIcon("X", glyph);
    label.setText('"' + std::string("{$}"));
}
""",
    "assets/sounds/ui.toml": "[Build]\nvoices = 1\n[Cut]\n[Unplayed]\n[Select_Core]\n[Select_Gone]\n",
    "assets/sounds/music/songs.toml": "[Song_A]\n[Song_B]\n[Song_C]\n[Song_D]\n",
    "assets/sounds/playlists.toml": """controllers = ["PLCtrl"]
[Playlist_Next]
songs = ["Song_A", "Song_B"]
advance = "next"
[Playlist_Repeat]
songs = ["Song_C", "Song_D"]
advance = "repeat"
[Playlist_Silent]
songs = []
""",
    "src/game/Music.cpp": 'void music() { start("Playlist_Next"); start("Playlist_Repeat"); }\n',
    "assets/tables/ranks.tsv": "# Ranks\nrank\tname\n1\tfirst\n2\tsecond\n",
    "assets/tables/goals.tsv": "goal\tterm\n1\ttable_term\n",
    "assets/texts/en/a.toml": """# Texts
shown_term = "Shown"
table_term = "In a table"
rank_1 = "First"
rank_2 = "Second"
rank_3 = "Third"
unshown_term = "Nobody"
""",
    "assets/texts/de/a.toml": 'shown_term = "Gezeigt"\nonly_german = "Nur deutsch"\n',
    "scripts/content-exceptions.txt": "component Base  kept for the fixture\nterm stale_term  no longer a finding\n",
}

EXPECTED = {
    "component OnlyInTests",
    "component Base",  # excepted, but its subclass is placed: not a finding
    "sound Unplayed",
    "sound Select_Gone",
    "sound Song_D",
    "sound Playlist_Silent",
    "field hitSound",
    "field iconHolder",
    "term rank_3",
    "term unshown_term",
    "term only_german",
    "icon X",
    "sprite drawn",
}


def main():
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for rel, text in TREE.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text)
        run = subprocess.run([sys.executable, str(CHECKER), "--root", str(root)], capture_output=True, text=True)
        lines = run.stdout.splitlines()
        found = {" ".join(line.split(":")[0].split()[:2]) for line in lines if not line.startswith("content-")}
        stale = [line for line in lines if line.startswith("content-")]
        faults = []
        # Base is in play through Derived, so its exception is the stale one, with stale_term.
        expected = EXPECTED - {"component Base"}
        if found != expected:
            faults.append(f"missed {sorted(expected - found)}, wrongly reported {sorted(found - expected)}")
        if len(stale) != 2 or not all("drop the exception" in s for s in stale):
            faults.append(f"the stale exceptions are not both reported: {stale}")
        if run.returncode != 1:
            faults.append(f"exit status {run.returncode}, not 1")
        for f in faults:
            print(f)
        if faults:
            print(run.stdout, run.stderr)
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
