#pragma name Hidden/Copy
#pragma depth off

uniform sampler2D _MainTex = black;

#pragma fragment
void main() {
  outColor = texture(_MainTex, vUv);
}
