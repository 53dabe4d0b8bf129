// A stand-in for the other side of the save file: the same [Serializable] GameData record that a
// .NET build of the game declares, written and read with the real BinaryFormatter. The C++ interop
// test compiles this with mcs and runs it with mono.
//
//   mono peer.exe write FILE [name|null|empty]   writes the distinctive record (gameName varies)
//   mono peer.exe check FILE [name|null|empty]   reads FILE and checks every member against it
//
// The distinctive values here must stay identical to sampleRecord() in tests/state/SampleGameData.h.
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
class GameData
{
    private bool isGameStartedFirstTime;
    private float playerDamage;
    private float playerCritic;
    private float playerHealth;
    private float playerDefense;
    private int playerUpLevel;
    private int petUpLevel;
    private float petDamage;
    private float petCritic;
    private int inGameGold;
    private int itemRedStone;
    private int itemPetEgg;
    private int itemKey;
    private int itemStamina;
    private bool[] levels;
    private int[] gStar;
    private int currentLevelNumber;
    private int currentBossNumber;
    private string gameName;
    private float gameSound;
    private float gameEffect;
    private int potHp;
    private int potAtk;
    private int[] achievementTemp;
    private bool[] achievementStatus;
    private bool[] achievementBuyStatus;
    private int goGameStatus;
    private bool[] codeStatus;
    private DateTime giftTime;
    private DateTime rewardTime;
    private int inPlayStockGold;
    private int inPlayStockMonster;
    private float atkSkillTemp;
    private int gift1000;
    private int gift5000;
    private float bossCurrentTime01;
    private float bossCurrentTime02;
    private float bossCurrentTime03;
    private int openMenuShop;
    private bool rewardGiveGoldBool;
    private bool voteBool;

    public static GameData Distinctive(string nameMode)
    {
        var d = new GameData();
        d.isGameStartedFirstTime = true;
        d.playerDamage = 123.25f;
        d.playerCritic = 12.5f;
        d.playerHealth = 1543.75f;
        d.playerDefense = 7.125f;
        d.playerUpLevel = 7;
        d.petUpLevel = 5;
        d.petDamage = 66.5f;
        d.petCritic = 13.25f;
        d.inGameGold = 123456;
        d.itemRedStone = 42;
        d.itemPetEgg = 17;
        d.itemKey = 9;
        d.itemStamina = 19;
        d.levels = new bool[24];
        d.gStar = new int[24];
        for (int i = 0; i < 24; i++) {
            d.levels[i] = i % 3 != 1;
            d.gStar[i] = i % 4;
        }
        d.gStar[23] = -5;
        d.currentLevelNumber = 13;
        d.currentBossNumber = 2;
        if (nameMode == "null")
            d.gameName = null;
        else if (nameMode == "empty")
            d.gameName = "";
        else
            d.gameName = "Kai \u00c6\u2713";
        d.gameSound = 0.25f;
        d.gameEffect = 0.8f;
        d.potHp = 3;
        d.potAtk = 4;
        d.achievementTemp = new int[18];
        d.achievementStatus = new bool[18];
        d.achievementBuyStatus = new bool[18];
        for (int i = 0; i < 18; i++) {
            d.achievementTemp[i] = i * 1000 + 7;
            d.achievementStatus[i] = i % 2 == 0;
            d.achievementBuyStatus[i] = i % 5 == 0;
        }
        d.achievementTemp[0] = int.MinValue;
        d.achievementTemp[17] = int.MaxValue;
        d.goGameStatus = 2;
        d.codeStatus = new bool[10];
        d.codeStatus[3] = true;
        d.codeStatus[9] = true;
        d.giftTime = new DateTime(2024, 2, 29, 23, 59, 58, DateTimeKind.Local).AddTicks(1234567);
        d.rewardTime = new DateTime(2025, 12, 31, 1, 2, 3, DateTimeKind.Local).AddTicks(9999999);
        d.inPlayStockGold = 321;
        d.inPlayStockMonster = 27;
        d.atkSkillTemp = 37.5f;
        d.gift1000 = 2;
        d.gift5000 = 1;
        d.bossCurrentTime01 = 61.25f;
        d.bossCurrentTime02 = 0.1f;
        d.bossCurrentTime03 = 0.001f;
        d.openMenuShop = 2;
        d.rewardGiveGoldBool = true;
        d.voteBool = true;
        return d;
    }

    // Compares every field by value (arrays element by element, dates by ticks and kind) and
    // returns one line per difference.
    public static string Differences(GameData want, GameData got)
    {
        var report = new System.Text.StringBuilder();
        var fields = typeof(GameData).GetFields(BindingFlags.Instance | BindingFlags.NonPublic);
        foreach (var f in fields) {
            object a = f.GetValue(want), b = f.GetValue(got);
            string sa = Show(a), sb = Show(b);
            if (sa != sb)
                report.AppendFormat("{0}: expected {1}, got {2}\n", f.Name, sa, sb);
        }
        return report.ToString();
    }

    static string Show(object v)
    {
        if (v == null) return "null";
        if (v is DateTime) {
            var t = (DateTime)v;
            return t.Ticks + "/" + t.Kind;
        }
        if (v is float) return BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString();
        if (v is string) return "\"" + v + "\"";
        if (v is Array) {
            var parts = new System.Collections.Generic.List<string>();
            foreach (var e in (Array)v) parts.Add(e.ToString());
            return "[" + string.Join(",", parts) + "]";
        }
        return v.ToString();
    }
}

// Maps the stream's type to our GameData whatever library name the writer put in it.
class AnyLibraryBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        return typeName == "GameData" ? typeof(GameData) : null;
    }
}

static class Peer
{
    static int Main(string[] args)
    {
        if (args.Length < 2 || (args[0] != "write" && args[0] != "check")) {
            Console.Error.WriteLine("usage: peer.exe write|check FILE [name|null|empty]");
            return 2;
        }
        string nameMode = args.Length > 2 ? args[2] : "name";
        var want = GameData.Distinctive(nameMode);
        try {
            if (args[0] == "write") {
                using (var s = File.Create(args[1]))
                    new BinaryFormatter().Serialize(s, want);
                return 0;
            }
            object read;
            using (var s = File.OpenRead(args[1])) {
                var f = new BinaryFormatter();
                f.Binder = new AnyLibraryBinder();
                read = f.Deserialize(s);
            }
            var got = read as GameData;
            if (got == null) {
                Console.Error.WriteLine("the stream holds a " + read.GetType() + ", not a GameData");
                return 1;
            }
            string diff = GameData.Differences(want, got);
            if (diff.Length > 0) {
                Console.Error.Write(diff);
                return 1;
            }
            Console.WriteLine("all 41 members match");
            return 0;
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
